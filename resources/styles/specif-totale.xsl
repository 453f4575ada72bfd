<?xml version="1.0" encoding="UTF-8"?>
<!-- The total specificities: per term, its frequency and specificity in every part. The first
     row names the parts. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <table class="grille">
        <xsl:apply-templates select="tgsp"/>
      </table>
    </div>
  </xsl:template>

  <xsl:template match="tgsp[1]">
    <tr>
      <th><xsl:value-of select="t"/></th>
      <xsl:for-each select="c"><th colspan="2"><xsl:value-of select="@f"/></th></xsl:for-each>
    </tr>
  </xsl:template>

  <xsl:template match="tgsp">
    <tr>
      <td><xsl:value-of select="t"/></td>
      <xsl:for-each select="c">
        <td class="nombre"><xsl:value-of select="@f"/></td>
        <td>
          <xsl:attribute name="class">
            <xsl:choose>
              <xsl:when test="starts-with(@spf, '+') or @spf = '***'">nombre positif</xsl:when>
              <xsl:when test="starts-with(@spf, '-')">nombre negatif</xsl:when>
              <xsl:otherwise>nombre</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:value-of select="@spf"/>
        </td>
      </xsl:for-each>
    </tr>
  </xsl:template>
</xsl:stylesheet>
