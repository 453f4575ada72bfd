<?xml version="1.0" encoding="UTF-8"?>
<!-- What every page of a saved report shares: the head, the corpus summary, the parameters of an
     element and the page of an element file (contenu/elementN.xml, contenu/tdmdocsexport.xml).
     The sheets of the element kinds include this one and add the templates of their content. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"
              doctype-system="about:legacy-compat"/>

  <xsl:template name="tete">
    <xsl:param name="titre"/>
    <xsl:param name="styles"/>
    <head>
      <title><xsl:value-of select="$titre"/></title>
      <link rel="stylesheet" type="text/css" href="{$styles}rapport.css"/>
    </head>
  </xsl:template>

  <!-- The corpus of the report, from the parameter block of the index or of an element. -->
  <xsl:template name="corpus">
    <xsl:param name="param"/>
    <xsl:param name="libelle"/>
    <table class="corpus">
      <tr><th><xsl:value-of select="$libelle"/></th>
          <td><xsl:value-of select="$param/@LabelNomFichCourt"/></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradNbocc"/></th>
          <td class="nombre"><xsl:value-of select="$param/@Nbocc"/></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradNbform"/></th>
          <td class="nombre"><xsl:value-of select="$param/@Nbform"/></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradNbhap"/></th>
          <td class="nombre"><xsl:value-of select="$param/@Nhap"/></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradFmax"/></th>
          <td class="nombre"><xsl:value-of select="$param/@Fmax"/></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradFormax"/></th>
          <td><xsl:value-of select="$param/@Formax"/></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradDelims"/></th>
          <!-- Characters of no direction: an isolated left-to-right run, in the text's order whatever
               the page's direction. -->
          <td class="delimiteurs"><bdi dir="ltr"><xsl:value-of select="$param/delim"/></bdi></td></tr>
      <tr><th><xsl:value-of select="$param/@LabelTradEncodage"/></th>
          <td><xsl:value-of select="$param/@Encodage"/></td></tr>
    </table>
  </xsl:template>

  <!-- The text of a memo, or nothing when it holds only blanks. -->
  <xsl:template name="texte-memo">
    <xsl:param name="memo"/>
    <xsl:if test="normalize-space($memo) != ''">
      <div class="memo"><xsl:value-of select="$memo"/></div>
    </xsl:if>
  </xsl:template>

  <!-- "yyyyMMdd-HHmmss" as dd/MM/yyyy HH:mm:ss. -->
  <xsl:template name="date-memo">
    <xsl:param name="d"/>
    <xsl:if test="string-length($d) = 15">
      <xsl:value-of select="concat(substring($d, 7, 2), '/', substring($d, 5, 2), '/',
                                   substring($d, 1, 4), ' ', substring($d, 10, 2), ':',
                                   substring($d, 12, 2), ':', substring($d, 14, 2))"/>
    </xsl:if>
  </xsl:template>

  <!-- A data path as the window gives it (".\data\name.csv") made a link inside contenu/. -->
  <xsl:template name="lien-data">
    <xsl:param name="chemin"/>
    <xsl:variable name="c" select="translate($chemin, '\', '/')"/>
    <xsl:variable name="relatif">
      <xsl:choose>
        <xsl:when test="starts-with($c, './')"><xsl:value-of select="substring($c, 3)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$c"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="starts-with($relatif, 'data/')">
        <a class="data" href="{$relatif}"><xsl:value-of select="substring($relatif, 6)"/></a>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$chemin"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="para">
    <table class="parametres">
      <xsl:apply-templates select="par | data"/>
    </table>
  </xsl:template>

  <xsl:template match="par">
    <tr>
      <th><xsl:value-of select="substring-before(., '=')"/></th>
      <td><xsl:value-of select="substring-after(., '=')"/></td>
    </tr>
  </xsl:template>

  <xsl:template match="data">
    <xsl:variable name="libelle" select="/*/paramg/@LabelTradDonnees"/>
    <tr>
      <th>
        <xsl:choose>
          <xsl:when test="$libelle"><xsl:value-of select="$libelle"/></xsl:when>
          <xsl:otherwise>Data</xsl:otherwise>
        </xsl:choose>
      </th>
      <td><xsl:call-template name="lien-data"><xsl:with-param name="chemin" select="."/></xsl:call-template></td>
    </tr>
  </xsl:template>

  <!-- An element file: navigation, title, memo, corpus, then its content. -->
  <xsl:template match="/element">
    <xsl:variable name="entete" select="entete | entete2"/>
    <xsl:variable name="fichierMemo" select="$entete/memo/@file"/>
    <xsl:variable name="numero"
                  select="number(substring-before(substring-after($fichierMemo, 'memo'), '.xml'))"/>
    <xsl:variable name="titre">
      <xsl:choose>
        <xsl:when test="$entete/type/@titre"><xsl:value-of select="$entete/type/@titre"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$entete/type/@type2"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <html>
      <xsl:call-template name="tete">
        <xsl:with-param name="titre" select="$titre"/>
        <xsl:with-param name="styles" select="'styles/'"/>
      </xsl:call-template>
      <body class="element">
        <nav>
          <a class="accueil" href="../index.html">
            <img src="illustrations/logo-quorix.svg" alt=""/>
            <xsl:value-of select="paramg/@LabelTradSommaire"/>
          </a>
          <xsl:for-each select="$entete/sommaire/e">
            <a href="{substring-before(@file, '.xml')}.html">
              <xsl:if test="number(@num) = $numero"><xsl:attribute name="class">courant</xsl:attribute></xsl:if>
              <xsl:value-of select="@num"/>
            </a>
          </xsl:for-each>
        </nav>
        <h1><xsl:value-of select="$titre"/></h1>
        <!-- The type words as the interface language names them (libelle1...), else as stored. -->
        <p class="types">
          <xsl:for-each select="$entete/type/@*[starts-with(name(), 'type')]">
            <xsl:variable name="libelle"
                          select="../@*[name() = concat('libelle', substring-after(name(current()), 'type'))]"/>
            <xsl:if test="position() &gt; 1"> · </xsl:if>
            <xsl:choose>
              <xsl:when test="$libelle"><xsl:value-of select="$libelle"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </p>
        <xsl:if test="$fichierMemo">
          <xsl:call-template name="texte-memo">
            <xsl:with-param name="memo"
                            select="document(concat('memo/', $fichierMemo), /)/memo"/>
          </xsl:call-template>
        </xsl:if>
        <details class="corpus">
          <summary><xsl:value-of select="paramg/@LabelTradCorpus"/></summary>
          <xsl:call-template name="corpus">
            <xsl:with-param name="param" select="param"/>
            <xsl:with-param name="libelle" select="param/@LabelTradFichier"/>
          </xsl:call-template>
        </details>
        <xsl:apply-templates select="contenu"/>
        <!-- A data element (a .csv file) holds the text of its file instead of a content. -->
        <xsl:if test="not(contenu)">
          <xsl:for-each select="text()[normalize-space()]">
            <pre class="donnees"><xsl:value-of select="."/></pre>
          </xsl:for-each>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="contenu">
    <div class="contenu"><xsl:apply-templates select="*"/></div>
  </xsl:template>

  <!-- A long table: its rows in blocks of 50, each block a table of its own that the browser
       lays out only when it comes into view (div.bloc in rapport.css), every block's table with
       the columns `colonnes` gives, so that the blocks line up. A row leads to the next, so a
       table of any length costs one pass over its rows. -->
  <xsl:template name="blocs">
    <xsl:param name="lignes"/>
    <xsl:param name="classe"/>
    <xsl:param name="style" select="''"/>
    <xsl:param name="colonnes" select="/.."/>
    <xsl:variable name="nombre" select="count($lignes)"/>
    <xsl:for-each select="$lignes[position() mod 50 = 1]">
      <div class="bloc">
        <table class="{$classe}">
          <xsl:if test="$style != ''">
            <xsl:attribute name="style"><xsl:value-of select="$style"/></xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="$colonnes"/>
          <xsl:call-template name="lignes-bloc">
            <xsl:with-param name="ligne" select="."/>
            <xsl:with-param name="reste" select="$nombre - (position() - 1) * 50"/>
          </xsl:call-template>
        </table>
      </div>
    </xsl:for-each>
  </xsl:template>

  <!-- The row, then the next rows of its block (at most `n`, and `reste` left in the table). -->
  <xsl:template name="lignes-bloc">
    <xsl:param name="ligne"/>
    <xsl:param name="reste"/>
    <xsl:param name="n" select="50"/>
    <xsl:if test="$ligne and $reste &gt; 0 and $n &gt; 0">
      <xsl:apply-templates select="$ligne"/>
      <!-- One step along the axis: a position alone is read without the rest of the axis. -->
      <xsl:variable name="apres" select="$ligne/following-sibling::*[1]"/>
      <xsl:variable name="voisine" select="$apres[local-name() = local-name($ligne)]"/>
      <xsl:choose>
        <xsl:when test="$voisine or $reste = 1 or $n = 1">
          <xsl:call-template name="lignes-bloc">
            <xsl:with-param name="ligne" select="$voisine"/>
            <xsl:with-param name="reste" select="$reste - 1"/>
            <xsl:with-param name="n" select="$n - 1"/>
          </xsl:call-template>
        </xsl:when>
        <!-- Something else between two rows, which the program never writes. -->
        <xsl:otherwise>
          <xsl:call-template name="lignes-bloc">
            <xsl:with-param name="ligne" select="$ligne/following-sibling::*[local-name() = local-name($ligne)][1]"/>
            <xsl:with-param name="reste" select="$reste - 1"/>
            <xsl:with-param name="n" select="$n - 1"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- Content this sheet does not know is shown as text rather than lost. -->
  <xsl:template match="contenu/*" priority="-1">
    <p><xsl:value-of select="."/></p>
  </xsl:template>
</xsl:stylesheet>
