<?xml version="1.0" encoding="UTF-8"?>
<!-- The repeated-segment list: length, segment, frequency; its rows in blocks under the
     heading row. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <xsl:variable name="colonnes">
      <colgroup><col class="longueur"/><col/><col class="frequence"/></colgroup>
    </xsl:variable>
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <table class="grille liste entete">
        <xsl:copy-of select="$colonnes"/>
        <xsl:apply-templates select="s"/>
      </table>
      <xsl:call-template name="blocs">
        <xsl:with-param name="lignes" select="l"/>
        <xsl:with-param name="classe" select="'grille liste'"/>
        <xsl:with-param name="colonnes" select="$colonnes"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="s">
    <tr><xsl:for-each select="c"><th><xsl:value-of select="."/></th></xsl:for-each></tr>
  </xsl:template>

  <xsl:template match="l">
    <tr>
      <td class="nombre"><xsl:value-of select="c[1]"/></td>
      <td><xsl:value-of select="c[2]"/></td>
      <td class="nombre"><xsl:value-of select="c[3]"/></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
